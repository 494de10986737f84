SELECT OperateOrigin.OperateOriginName, OperateOrigin.PointColor, SUM( OperateItems.RMB ) SumIn
FROM "OperateOrigin.DB" OperateOrigin
   INNER JOIN "Operates.DB" Operates
   ON  (Operates.OriginID = OperateOrigin.OriginID)
   INNER JOIN "OperateItems.DB" OperateItems
   ON  (OperateItems.OperateNo = Operates.OperateNO)
WHERE  (EXTRACT( YEAR FROM Operates.SignDate ) = :CurYear)
   AND  (OperateItems.InOrOut = "收入")
GROUP BY OperateOrigin.OriginID, OperateOrigin.OperateOriginName, OperateOrigin.PointColor
ORDER BY OperateOrigin.OriginID
