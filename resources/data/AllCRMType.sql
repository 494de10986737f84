SELECT OperateType.FristTypeName, MAX( TypeColor.PointColor ) PointColor, SUM( OperateItems.RMB ) SumIn
FROM "Operates.DB" Operates
   CROSS JOIN "OperateItems.DB" OperateItems
   ON  (OperateItems.OperateNo = Operates.OperateNO)
   INNER JOIN "OperateType.DB" OperateType
   ON  (Operates.TypeID = OperateType.TypeID)
   LEFT OUTER JOIN "TypeColor.DB" TypeColor
   ON  (TypeColor.FristTypeName = OperateType.FristTypeName)
WHERE  (EXTRACT( YEAR FROM Operates.SignDate ) = :CurYear)
   AND  (OperateItems.InOrOut = "收入")
GROUP BY OperateType.FristTypeName
ORDER BY OperateType.FristTypeName
