SELECT OperateOrigin.OperateOriginName, OperateOrigin.PointColor, SUM( OperateItems.RMB ) SumIn
FROM "Operates.DB" Operates
   CROSS JOIN "OperateItems.DB" OperateItems
   ON  (OperateItems.OperateNo = Operates.OperateNO)
   INNER JOIN "OperateOrigin.DB" OperateOrigin
   ON  (Operates.OriginID = OperateOrigin.OriginID)
WHERE  (EXTRACT( YEAR FROM Operates.SignDate ) = :CurYear)
   AND  (EXTRACT( MONTH FROM Operates.SignDate ) IN (10,11,12))
   AND  (OperateItems.InOrOut = "收入")
GROUP BY OperateOrigin.OriginID, OperateOrigin.OperateOriginName, OperateOrigin.PointColor
ORDER BY OperateOrigin.OriginID
